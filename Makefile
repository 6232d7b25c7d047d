# The two commands of the README. Both install what is missing first.
.PHONY: play test prove-levels deps build-release build-dev asan bench format check-format check-includes clean assets

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

play: build-release
	build/release/app/arcblade $(ARGS)

test: build-dev
	ctest --preset dev -j $(JOBS)
	@scripts/run-fuzz

# The playtest bot on the tutorial and every level of the list, in parallel:
# a table, and failure when any level can't be won.
prove-levels: build-release
	build/release/tools/prove_levels/prove_levels --arcblade build/release/app/arcblade --resources resources

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# Redraws the sprites, resynthesises the sounds and rebuilds the fragment
# templates into resources/ (committed).
assets: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target make_sprites make_sounds arcblade_fragments
	build/dev/tools/sprites/make_sprites resources
	build/dev/tools/sounds/make_sounds resources
	build/dev/tools/fragments/arcblade_fragments --out resources

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# What CI checks besides the tests: every tracked source as .clang-format
# wants it, and includes that point downwards only.
check-format: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

check-includes:
	@scripts/check-includes

clean:
	rm -rf build
