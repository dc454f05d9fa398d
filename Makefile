# The two set-up commands: `make run` and `make test`. Each installs only
# the packages it needs (tools/install-deps) and builds only what it runs.
BUILD ?= build
RUN_BUILD ?= build-run
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/main.fs

.PHONY: all deps deps-run configure build test run clean

all: build

deps:
	@tools/install-deps test

deps-run:
	@tools/install-deps run

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The editor, zelkor-fs and the function database, without tests and benchmarks.
run: deps-run
	@cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKOR_BUILD_TESTS=OFF \
		-DZELKOR_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target zelkor zelkor-fs zelkor_starter_database
	$(RUN_BUILD)/bin/zelkor $(EXAMPLE)

clean:
	rm -rf $(BUILD) $(RUN_BUILD)

# Fuzzing (clang, libFuzzer) and the sanitizer build of the whole test suite.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
ASAN_BUILD   ?= build-asan
# Leaks are reported too; the suite, Qt and fontconfig included, has none.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: fuzz test-sanitize

fuzz:
	@tools/install-deps fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZELKOR_FUZZ=ON -DZELKOR_BUILD_UI=OFF -DZELKOR_BUILD_TESTS=OFF -DZELKOR_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	@fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELKOR_SANITIZE=ON >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The randomised user (tests/monkey/) in the sanitizer build: MONKEY_SECONDS
# of random actions on the editor window, with a fresh seed (printed) unless
# MONKEY_SEED names one.
MONKEY_SECONDS ?= 60
MONKEY_SEED ?=

.PHONY: monkey

monkey: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELKOR_SANITIZE=ON >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS) --target zelkor_monkey
	@$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen $(ASAN_BUILD)/bin/zelkor_monkey \
		--seconds $(MONKEY_SECONDS) $(if $(MONKEY_SEED),--seed $(MONKEY_SEED))

# Speed budgets (bench/): the codec benchmark, the editor's start-up against
# plain Qt programs, and zelkor-fs against cat and its own check, in a
# release build of their own.
BENCH_BUILD ?= build-bench

.PHONY: bench

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_codec write_largest_menu startup_zelkor \
		startup_minimal startup_table zelkor-fs
	@$(BENCH_BUILD)/bin/bench_codec --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	@bench/run_startup.sh $(BENCH_BUILD)/bin
	@bench/run_tool.sh $(BENCH_BUILD)/bin
