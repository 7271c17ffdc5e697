# The commands of the README. `make run`, `make test` and `make check` install
# what is missing (scripts/install-deps) before they build; nothing else does.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build run test check soak asan asan-gui fuzz fuzz-lang fuzz-spielstand fuzz-netz bench bench-netz package clean

all: build

deps:
	@bash scripts/install-deps

# Configure and build only: never installs a package.
build:
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: deps
	@$(MAKE) build
	./build/weidefehde

# The whole suite, what CI runs.
test: deps
	@$(MAKE) build
	@ctest --preset default

# The fast loop: the tests labelled `schnell` (engine, driver, widgets offscreen,
# the fuzz corpus), no server started, seconds on a built tree.
check: deps
	@$(MAKE) build
	@ctest --preset check

# The long soak: 400 runs of 250,000 random actions (10^8), on every core;
# minutes, not part of the suite.
SOAK_LAEUFE ?= 400
soak: build
	./build/weidefehde-sim soak --aktionen 250000 --laeufe $(SOAK_LAEUFE) --proben 10 --seed 1000

# Engine, driver and soak under AddressSanitizer and UBSan (no Qt).
asan:
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

# The windows, the widget tests and a random-input run of the real program under
# ASan and UBSan, built with clang (GCC's -fsanitize=vptr miscompiles a lambda of
# the board's button wiring). Also replays the fuzz corpus through the libFuzzer target.
asan-gui:
	@cmake --preset asan-gui >/dev/null
	@cmake --build --preset asan-gui -j $(JOBS)
	@ctest --preset asan-gui

# The script reader's libFuzzer target: replays the seed corpus and every past finding.
fuzz:
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@ctest --preset fuzz

# A longer fuzzing run (FUZZ_SECONDS, default 600); new inputs go to build-fuzz/korpus,
# a finding to build-fuzz/ as crash-*, timeout-* or slow-unit-*.
FUZZ_SECONDS ?= 600
fuzz-lang: fuzz
	@mkdir -p build-fuzz/korpus
	cd build-fuzz && ./skript_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 -dict=../tests/fuzz/skript.dict \
	    korpus ../tests/fuzz/korpus ../tests/fuzz/funde

# The same for the kept game's loader; new inputs go to build-fuzz/spielstand.
fuzz-spielstand: fuzz
	@mkdir -p build-fuzz/spielstand
	cd build-fuzz && ./spielstand_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=65536 \
	    spielstand ../tests/fuzz/spielstand ../tests/spiel/daten/spielstaende

# The same for the game's messages from the network; new inputs go to build-fuzz/netz.
fuzz-netz: fuzz
	@mkdir -p build-fuzz/netz
	cd build-fuzz && ./netz_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=8192 -dict=../tests/fuzz/netz.dict \
	    netz ../tests/fuzz/netz

bench: build
	./build/weidefehde-bench

# Network play over a private Prosody on loopback: press-to-step times, bytes per
# game, and twelve games at once (a few minutes; not part of the suite).
bench-netz: build
	python3 bench/netz.py

# The Debian source and binary packages, built by dpkg-buildpackage from a clean
# copy of the tree; they land in build-paket/.
package:
	@bash scripts/paket-bauen build-paket

clean:
	rm -rf build build-asan build-asan-gui build-fuzz build-paket
