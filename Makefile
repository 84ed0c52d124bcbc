# Lavoisette: the two set-up commands of a fresh Debian 12 machine.
#   make run   installs what is missing, builds, starts the activity
#   make test  installs what is missing, builds, runs every test under CTest
# A plain `make` only builds; it installs nothing.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_BUILD ?= build-fuzz

.PHONY: all deps configure build run test bench fuzz-build fuzz format check-format clean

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

# Every Google Benchmark program of the build, one after the other.
bench: build
	QT_QPA_PLATFORM=offscreen sh tools/run-benchmarks.sh $(BUILD)

# libFuzzer targets, built with clang under AddressSanitizer and UBSan.
fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_LIBFUZZER=ON -DLV_TESTS=OFF -DLV_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target fuzz_markup fuzz_figure

# Ten minutes of each target under the sanitizers, growing its corpus.
FUZZ_SECONDS ?= 600
fuzz: fuzz-build
	for t in markup figure; do \
	  QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
	    ./$(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=20000 fuzz/corpus_$$t || exit 1; \
	done

# The one clang-format style of the tree: format-in-place, and the check CI runs.
format:
	sh tools/check-format.sh --fix
check-format:
	sh tools/check-format.sh

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
