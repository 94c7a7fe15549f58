# Thin wrapper over CMake presets. `make run` and `make test` do the whole set-up.
JOBS ?= $(shell nproc)
PROGRAM := build/release/app/kelvane-simulator

.PHONY: all deps build run test bench asan format tidy check-style clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Only the program: no tests, benchmarks or fuzz targets before the first window.
run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target kelvane-simulator
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."; \
	  echo "To run without a screen:  xvfb-run -a $(PROGRAM)"; \
	  exit 1; \
	fi
	$(PROGRAM)

test: build
	ctest --preset release -j $(JOBS)

bench: build
	bash scripts/bench.sh

asan: deps
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan -j $(JOBS)
	ctest --preset asan-ubsan -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

tidy: deps
	cmake --preset release
	JOBS=$(JOBS) bash scripts/check-style.sh tidy

# Formatting, include direction, file length and clang-tidy, as CI checks them.
check-style: deps
	cmake --preset release
	JOBS=$(JOBS) bash scripts/check-style.sh

clean:
	rm -rf build
