# Thin wrapper over CMake presets. `make run` and `make test` do the whole set-up.
JOBS ?= $(shell nproc)
PROGRAM := build/release/app/kelvane-simulator

.PHONY: all deps build run test package check-package bench asan format tidy check-style clean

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

# The Debian package from the release build: the program, its manual page and icons,
# then CPack (build/release/kelvane-simulator_<version>_amd64.deb). No tests are built.
package: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target kelvane_package_files
	cd build/release && cpack -G DEB

# lintian, and the package unpacked into a temporary root and its program run there.
check-package: package
	bash scripts/check-package.sh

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
