# The two commands of the README: `make run` and `make test`.
# Both install what is missing, then configure and build.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build run test asan bench package clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/weidefehde

test: build
	@ctest --preset default

# Engine, driver and soak under AddressSanitizer and UBSan (no Qt).
asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

bench: build
	./build/weidefehde-bench

package: build
	@cd build && cpack

clean:
	rm -rf build build-asan
