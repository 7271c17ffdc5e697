# The two commands of the README: `make run` and `make test`.
# Both install what is missing, configure and build first.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test asan soak bench package clean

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

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

bench: build
	./build/bench/weidefehde-bench

clean:
	rm -rf build build-asan
