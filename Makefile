# The two commands of the README: `make run` and `make test`. Both install what
# is missing from Debian's packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
RUN_DIR := run

.PHONY: deps configure build test run bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release > $(BUILD).configure.log 2>&1 || (cat $(BUILD).configure.log; exit 1)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

run: build
	@bash scripts/run-demo.sh $(BUILD) $(RUN_DIR)

clean:
	rm -rf $(BUILD) $(BUILD).configure.log
