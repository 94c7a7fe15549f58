# Thin wrapper over CMake presets. `make run` and `make test` do the whole set-up.
JOBS ?= $(shell nproc)
PROGRAM := build/release/app/kelvane-simulator

.PHONY: all deps build run test bench asan format tidy clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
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

tidy:
	cmake --preset release
	git ls-files '*.cpp' | grep -v '^tests/\|^bench/' | xargs clang-tidy -p build/release --quiet

clean:
	rm -rf build
