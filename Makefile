# Lavoisette: the two set-up commands of a fresh Debian 12 machine.
#   make run   installs what is missing, builds, starts the activity
#   make test  installs what is missing, builds, runs every test under CTest
# A plain `make` only builds; it installs nothing.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_BUILD ?= build-fuzz

.PHONY: all deps configure build run test test-sanitize deb test-package bench fuzz-build fuzz format check-format clean

all: build

# The Debian packages the project needs, only those missing (apt-get as root
# or through sudo; otherwise it says what to install).
deps:
	@sh tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: deps
	$(MAKE) build
	./$(BUILD)/lavoisette

test: deps
	$(MAKE) build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $$(nproc)

# The whole suite again, built with clang under AddressSanitizer and UBSan in
# a folder of its own (CI runs it too). Leaks are looked for at every exit;
# fontconfig's caches, kept until the process ends, are not one.
SAN_BUILD ?= build-asan
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0 \
          UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
          LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp
test-sanitize: deps
	CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_SANITIZE=ON -DLV_BENCH=OFF
	$(SAN_ENV) cmake --build $(SAN_BUILD)
	cd $(SAN_BUILD) && $(SAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $$(nproc)

# The Debian package, built with Debian's tools (debian/) in a copy of the
# tree and checked by lintian: build-deb/lavoisette_VERSION_ARCH.deb.
DEB_BUILD ?= build-deb
DEB_JOBS  ?= $$(nproc)
deb: deps
	sh tools/make-deb.sh $(DEB_BUILD) $(DEB_JOBS)

# The package installed with apt into a fresh Debian 12 root and started
# there (CI runs it too). Where Debian's archive cannot be reached the test
# says so and is skipped (77), which is no failure here; in CI it is one.
test-package: deb
	bash tests/package/clean_root.sh $(DEB_BUILD) || [ $$? = 77 ]

# Every Google Benchmark program of the build, one after the other.
bench: build
	QT_QPA_PLATFORM=offscreen sh tools/run-benchmarks.sh $(BUILD)

# libFuzzer targets, built with clang under AddressSanitizer and UBSan: the
# no-widget ones (language, expression, walk) and the whole-path ones
# (figure, markup), each with its dictionary.
FUZZ_TARGETS ?= language expression walk figure markup
fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_LIBFUZZER=ON -DLV_TESTS=OFF -DLV_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

# Ten minutes of each target, growing its corpus. AddressSanitizer keeps
# freed memory in quarantine to catch its later use; at its default size that
# alone grows a worker to a gigabyte over a long run, so a small one keeps
# memory flat; no allocation stacks are kept either (replay a finding with
# the target alone for them). FUZZ_JOBS workers a target (-fork; one worker
# runs without it, twice as fast here). FUZZ_RUNS=N stops each target after
# N executions instead (a campaign: ten million). The markup walk takes
# short inputs: its work grows with the square of a word's length, by design
# of the line breaking; the language's take whole figures of kilobytes.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 1
FUZZ_RUNS ?=
FUZZ_ASAN_OPTIONS ?= quarantine_size_mb=16:malloc_context_size=0:detect_leaks=1
fuzz: fuzz-build
	for t in $(FUZZ_TARGETS); do \
	  case $$t in walk|markup) d=markup ;; expression) d=expression ;; *) d=language ;; esac; \
	  case $$t in walk) n=512 ;; expression) n=1024 ;; language) n=8192 ;; *) n=20000 ;; esac; \
	  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
	    ./$(FUZZ_BUILD)/fuzz/fuzz_$$t $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS)) \
	      -max_len=$$n -rss_limit_mb=1024 \
	      $(if $(filter 1,$(FUZZ_JOBS)),,-fork=$(FUZZ_JOBS)) -dict=fuzz/$$d.dict fuzz/corpus_$$t || exit 1; \
	done

# The one clang-format style of the tree: format-in-place, and the check CI runs.
format:
	sh tools/check-format.sh --fix
check-format:
	sh tools/check-format.sh

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD) $(DEB_BUILD)
