# The front door. Each goal does the set-up it needs and nothing when it is already done.
SHELL := bash
.SHELLFLAGS := -eu -o pipefail -c
JOBS ?= $(shell nproc)
TESTS ?=
sources = git ls-files -z -- '*.cpp' '*.h' '*.c'

.PHONY: setup configure-checked configure-release build-checked test dist format format-check lint bench run clean

setup:
	@scripts/setup.sh

configure-checked configure-release: configure-%: setup
	@[ -f build/$*/build.ninja ] || cmake --preset $* >/dev/null

build-checked: configure-checked
	cmake --build --preset checked -j $(JOBS)

test: build-checked
	ctest --preset checked -j $(JOBS) $(if $(TESTS),-R '$(TESTS)')

dist: configure-release
	rm -rf build/dist
	cmake --build --preset release -j $(JOBS) --target dist # the shipped libraries only; tests run checked
	@ls build/dist 2>/dev/null || true

format:
	$(sources) | xargs -0r clang-format -i

format-check:
	$(sources) | xargs -0r clang-format --dry-run -Werror

lint: build-checked # the tests include headers that the build generates
	JOBS=$(JOBS) scripts/lint.sh build/checked

bench: configure-release
	scripts/bench.sh build/release $(BENCH_ARGS)

run: configure-release
	scripts/run.sh build/release

clean:
	rm -rf build
