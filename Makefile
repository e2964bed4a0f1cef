# make run  - install what is missing, build, start the game
# make test - install what is missing, build, run every test
# make faults - a scripted play-through killed at COUNT random moments (default 1000,
#               SEED=1), each followed by a start on its data, then damaged saves (not in CI)
# make soak   - MINUTES (default 60) of random scripted play, SEED=1: no error line,
#               memory and pools bounded (not in CI)
# SANITIZE=1 builds in build-sanitize with AddressSanitizer and UBSan.

JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_FLAGS += -DTW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# What .ci/run sets, for runs by hand (see there for the TLS flag).
ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS UBSAN_OPTIONS
else
BUILD ?= build
endif
ARGS ?=

.PHONY: setup configure build test run bench clean format

setup:
	bash scripts/setup

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# A failed run shows each failure's output again at its end, then reruns the failures once.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) || python3 $(CURDIR)/scripts/test_failures.py .

run: build
	$(BUILD)/app/tidewend $(ARGS)

bench: build
	$(BUILD)/bench/tidewend_bench

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-sanitize

COUNT ?= 1000
SEED ?= 1
MINUTES ?= 60
.PHONY: faults soak

faults: build
	nice python3 tests/faults/faults.py --game $(BUILD)/app/tidewend --work $(BUILD)/faults \
		--count $(COUNT) --seed $(SEED) $(FAULTS_ARGS)

soak: build
	nice python3 tests/faults/soak.py --game $(BUILD)/app/tidewend --work $(BUILD)/soak \
		--minutes $(MINUTES) --seed $(SEED)
