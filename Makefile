# The two commands of the README: `make run` and `make test`. Both install what
# is missing from Debian's packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
RUN_DIR := run
# What `make run` starts: the window, the calculator it falls back to without a
# display, and the generator of the demo GeoData; no tests, no benchmarks.
RUN_TARGETS := tav tav-calc tav-demo-geodata
# The checked builds: the engine and command-line tests under AddressSanitizer
# and UBSan, and the libFuzzer harnesses (clang).
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_CXX ?= clang++-14
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
SMOKE_SECONDS ?= 20
SANITIZED_TESTS := test_climate test_propagation test_terrain test_core test_io test_app

.PHONY: deps configure build test sanitize-test fuzz slurm-check run bench package clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > $(BUILD).configure.log 2>&1 || (cat $(BUILD).configure.log; exit 1)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory slurm-check
	@$(MAKE) --no-print-directory sanitize-test
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(SMOKE_SECONDS) FUZZ_JOBS=$(JOBS)

# Each test program runs whole in its work folder, as ctest would run its tests.
sanitize-test: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAV_SANITIZE=ON > $(ASAN_BUILD).configure.log 2>&1 || (cat $(ASAN_BUILD).configure.log; exit 1)
	cmake --build $(ASAN_BUILD) -j$(JOBS) --target $(SANITIZED_TESTS)
	@for t in $(SANITIZED_TESTS); do echo "== $$t (ASan, UBSan)"; \
	  (cd $(ASAN_BUILD)/tests/work_$${t#test_} && ../$$t --gtest_brief=1) || exit 1; done

# `make fuzz FUZZ_SECONDS=600 FUZZ_JOBS=2`: every harness for the given time.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTAV_FUZZ=ON > $(FUZZ_BUILD).configure.log 2>&1 || (cat $(FUZZ_BUILD).configure.log; exit 1)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target tav_fuzzers
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The README's Slurm job array on a one-node cluster (installs Slurm and MUNGE
# from Debian when missing; about 20 s after the install).
slurm-check: build
	@sh scripts/slurm-check.sh $(BUILD) ../shared/GeoData

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

run: configure
	cmake --build $(BUILD) -j$(JOBS) --target $(RUN_TARGETS)
	@bash scripts/run-demo.sh $(BUILD) $(RUN_DIR)

# The Debian package tav_VERSION_ARCH.deb in $(BUILD): the programs, the data
# they ship with, a menu entry and the manual pages.
package: configure
	cmake --build $(BUILD) -j$(JOBS) --target deb

clean:
	rm -rf $(BUILD) $(BUILD).configure.log
