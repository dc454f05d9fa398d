# The two set-up commands: `make run` and `make test`. Each installs only
# the packages it needs (tools/install-deps) and builds only what it runs.
BUILD ?= build
RUN_BUILD ?= build-run
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/main.fs
# WERROR=ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF
WERROR_FLAG = -DZELKOR_WERROR=$(WERROR)

.PHONY: all deps deps-run configure build test run clean format format-check

all: build

deps:
	@tools/install-deps test

deps-run:
	@tools/install-deps run

configure: deps
	@cmake --preset test -B $(BUILD) $(WERROR_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The editor, zelkor-fs and the function database, without tests and benchmarks.
run: deps-run
	@cmake --preset run -B $(RUN_BUILD) >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target zelkor zelkor-fs zelkor_starter_database
	$(RUN_BUILD)/bin/zelkor $(EXAMPLE)

clean:
	rm -rf $(BUILD) $(RUN_BUILD)

# The pictures in docs/: the editor's window in English and Russian, taken on
# a virtual X server, and the phone preview of each example in both
# languages (tools/make-pictures). Made again when the window changes.
.PHONY: pictures

pictures: deps-run
	@tools/install-deps look
	@cmake --preset run -B $(RUN_BUILD) >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target zelkor zelkor_starter_database
	@tools/make-pictures $(RUN_BUILD)/bin . docs

# The sources follow .clang-format (Debian's clang-format 14): `make format`
# rewrites them in place, `make format-check` names the files that differ.
FORMAT_SOURCES = git ls-files -z '*.cpp' '*.h'

format:
	@tools/install-deps format
	@$(FORMAT_SOURCES) | xargs -0 clang-format -i

format-check:
	@tools/install-deps format
	@$(FORMAT_SOURCES) | xargs -0 clang-format --dry-run -Werror
	@echo "Every source file follows .clang-format."

# The Debian packages zelkor-fs_VERSION_ARCH.deb (the tool) and
# zelkor_VERSION_ARCH.deb (the editor) in build-deb/, built with Debian's
# compiler and linker flags (hardening included), then checked with lintian;
# their test unpacks them and runs both programs from there.
DEB_BUILD ?= build-deb
# The package's Maintainer field, "Name <address>" (kept in the build's cache).
MAINTAINER ?=
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

.PHONY: deb

deb:
	@tools/install-deps deb
	@CXXFLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" LDFLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
		cmake --preset deb -B $(DEB_BUILD) $(WERROR_FLAG) $(if $(MAINTAINER),"-DZELKOR_PACKAGE_MAINTAINER=$(MAINTAINER)") >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@rm -f $(DEB_BUILD)/zelkor_*.deb $(DEB_BUILD)/zelkor-fs_*.deb
	@cd $(DEB_BUILD) && cpack -G DEB
	@lintian --fail-on error,warning $(DEB_BUILD)/zelkor-fs_*.deb $(DEB_BUILD)/zelkor_*.deb
	@sh tests/packaging/deb_test.sh cmake $(DEB_BUILD) $(CURDIR) \
		"$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(DEB_BUILD)/CMakeCache.txt)" 1 \
		$(DEB_BUILD)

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
	@cmake --preset fuzz -B $(FUZZ_BUILD) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	@fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

test-sanitize: deps
	@cmake --preset sanitize -B $(ASAN_BUILD) $(WERROR_FLAG) >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The randomised user (tests/monkey/) in the sanitizer build: MONKEY_SECONDS
# of random actions on the editor window, with a fresh seed (printed) unless
# MONKEY_SEED names one.
MONKEY_SECONDS ?= 60
MONKEY_SEED ?=

.PHONY: monkey

monkey: deps
	@cmake --preset sanitize -B $(ASAN_BUILD) $(WERROR_FLAG) >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS) --target zelkor_monkey
	@$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen $(ASAN_BUILD)/bin/zelkor_monkey \
		--seconds $(MONKEY_SECONDS) $(if $(MONKEY_SEED),--seed $(MONKEY_SEED))

# Speed budgets (bench/): the codec benchmark, the editor's start-up against
# plain Qt programs, zelkor-fs against cat and its own check, the preview's
# redraw and its export against the start-up, the firmware panel against
# zelkor-fs lint of the same folder, in a release build of their own.
BENCH_BUILD ?= build-bench

.PHONY: bench

bench: deps
	@cmake --preset bench -B $(BENCH_BUILD) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_codec write_largest_menu write_menu_folder build_floor startup_zelkor \
		startup_minimal startup_table zelkor-fs bench_preview zelkor write_firmware_folder \
		firmware_panel_scan bench_save
	@# Every measurement runs, whatever an earlier one found; the exit status
	@# says whether any of them reported a budget missed.
	@status=0; \
	$(BENCH_BUILD)/bin/bench_codec --benchmark_repetitions=10 --benchmark_report_aggregates_only=true || status=1; \
	bench/run_startup.sh $(BENCH_BUILD)/bin || status=1; \
	bench/run_tool.sh $(BENCH_BUILD)/bin || status=1; \
	$(BENCH_BUILD)/bin/bench_preview --benchmark_repetitions=10 --benchmark_report_aggregates_only=true || status=1; \
	bench/run_export.sh $(BENCH_BUILD)/bin || status=1; \
	bench/run_firmware.sh $(BENCH_BUILD)/bin || status=1; \
	$(BENCH_BUILD)/bin/bench_save $(BENCH_BUILD) || status=1; \
	exit $$status

# The Windows build (cmake/mingw-w64-x86_64.cmake, MinGW-w64) with Qt for
# Windows built once per machine (tools/build-qt-windows, a cache outside the
# checkout). `make windows` writes the portable zip and the installer into
# build-windows/; `make test-windows` runs the tests under Wine, in a Wine
# prefix of its own in the build folder, and round trips of the examples
# through both programs in a folder with a Cyrillic name (the editor's save
# in its window on a virtual X server, where the look tools are installed).
# WINDOWS_EDITOR: "build" (builds Qt for Windows when it is not cached yet),
# "cached" (the editor only when that Qt is cached: CI), "off" (core only).
WINDOWS_BUILD ?= build-windows
WINDOWS_EDITOR ?= build
WINDOWS_CXX = x86_64-w64-mingw32-g++-posix
WINDOWS_QT = $(shell tools/build-qt-windows --print-prefix)
WINDOWS_DLL_DIRS = $(WINDOWS_QT)/bin:$(dir $(shell $(WINDOWS_CXX) -print-file-name=libstdc++-6.dll)):$(abspath $(dir $(shell $(WINDOWS_CXX) -print-file-name=libwinpthread-1.dll)))
WINE_RUN = $(CURDIR)/tools/run-under-wine $(CURDIR)/$(WINDOWS_BUILD)/wine $(WINDOWS_DLL_DIRS)
WINDOWS_FS_TOOL = $(WINE_RUN) $(WINDOWS_BUILD)/bin/zelkor-fs.exe
# The window on a virtual X server needs a Wine prefix of its own: Wine shows
# windows on the display its server was started with.
WINE_WINDOW_RUN = $(CURDIR)/tools/run-under-wine $(CURDIR)/$(WINDOWS_BUILD)/wine-window $(WINDOWS_DLL_DIRS)
# The round trips' folder: a Cyrillic name, as Russian users' folders have.
WINDOWS_ROUND_TRIP = $(WINDOWS_BUILD)/Проверка меню

.PHONY: windows test-windows windows-configure

# Decides whether the editor is built (its Qt is there or is built now) and
# configures the build accordingly.
windows-configure:
	@case "$(WINDOWS_EDITOR)" in \
	  build) tools/install-deps windows ;; \
	  cached|off) tools/install-deps windows-core ;; \
	  *) echo "WINDOWS_EDITOR is build, cached or off" >&2; exit 2 ;; \
	esac
	@if [ "$(WINDOWS_EDITOR)" != off ] && tools/build-qt-windows --print-prefix >/dev/null; then \
	  echo "Windows build: the editor and its tests included (Qt in $(WINDOWS_QT))"; \
	  ui="-DZELKOR_BUILD_UI=ON -DZELKOR_WINDOWS_QT=$(WINDOWS_QT)"; \
	else \
	  echo "Windows build: Qt for Windows is not cached in $(WINDOWS_QT) (tools/build-qt-windows builds it):" \
	    "the core and zelkor-fs.exe alone, without the editor and its tests"; \
	  ui="-DZELKOR_BUILD_UI=OFF -UZELKOR_WINDOWS_QT"; \
	fi; \
	cmake --preset windows -B $(WINDOWS_BUILD) $(WERROR_FLAG) $$ui \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/tools/run-under-wine;$(CURDIR)/$(WINDOWS_BUILD)/wine;$(WINDOWS_DLL_DIRS)" >/dev/null

windows: WINDOWS_EDITOR = build
windows: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target zelkor zelkor-fs zelkor_windows_zip
	@rm -f $(WINDOWS_BUILD)/zelkor-*-setup.exe
	@cd $(WINDOWS_BUILD) && cpack -G NSIS >/dev/null
	@ls -l $(WINDOWS_BUILD)/zelkor-*-windows-x64.zip $(WINDOWS_BUILD)/zelkor-*-windows-x64-setup.exe

test-windows: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@# The build lists the test cases under Wine. Its Wine server is let end
	@# first: programs started while it shuts down stall for a minute or more.
	@WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD)/wine wineserver -w
	@$(WINE_RUN) wineboot --init
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)
	@rm -rf "$(WINDOWS_ROUND_TRIP)" && mkdir -p "$(WINDOWS_ROUND_TRIP)"
	@$(WINDOWS_FS_TOOL) dump examples/main.fs | $(WINDOWS_FS_TOOL) build - "$(WINDOWS_ROUND_TRIP)/main.fs"
	@cmp examples/main.fs "$(WINDOWS_ROUND_TRIP)/main.fs"
	@cmp examples/main.properties "$(WINDOWS_ROUND_TRIP)/main.properties"
	@$(WINDOWS_FS_TOOL) check "$(WINDOWS_ROUND_TRIP)/main.fs"
	@echo "zelkor-fs.exe: dump, then build, gives examples/main.fs and its properties byte for byte"
	@if grep -q "^ZELKOR_BUILD_UI:BOOL=ON" $(WINDOWS_BUILD)/CMakeCache.txt; then \
	  $(WINE_RUN) $(WINDOWS_BUILD)/bin/zelkor.exe --export-preview "$(WINDOWS_ROUND_TRIP)/main.png" \
	    "$(WINDOWS_ROUND_TRIP)/main.fs" && test -s "$(WINDOWS_ROUND_TRIP)/main.png" && \
	  echo "zelkor.exe: --export-preview draws the example from a folder with a Cyrillic name" && \
	  sh tests/packaging/windows_editor_save.sh "$(WINE_WINDOW_RUN)" $(WINDOWS_BUILD)/bin/zelkor.exe \
	    examples "$(WINDOWS_ROUND_TRIP)/editor"; \
	fi
