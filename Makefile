# Prowl: `make run` plays, `make test` builds and passes every test.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
BUILD_RELEASE := build/release
BUILD_ASAN := build/asan

.PHONY: run test build deps asan bench format format-check clean install

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: build
	./$(BUILD_RELEASE)/prowl $(ARGS)

test: build
	@cd $(BUILD_RELEASE) && ctest --output-on-failure -j $(JOBS) --timeout 900

# The program, its content, fonts, desktop entry and icon under $(PREFIX).
install: build
	@cmake --install $(BUILD_RELEASE) --prefix $(PREFIX)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS) --timeout 1800

bench: build
	@for b in $(BUILD_RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build

# Fails when a source file is not formatted as .clang-format says.
format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
