# The two commands of the README. Both install what is missing first.
.PHONY: play test prove-levels deps build-release build-dev asan bench format check-format check-includes \
        clean assets web serve-web test-web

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

# The game as a web page in build/web (emscripten, WebGL2). Bullet and SQLite
# are compiled from Debian's source packages, fetched once into build/.
# Debian's emscripten finds its JavaScript tools in Debian's Node folder.
web: export NODE_PATH := /usr/share/nodejs
web:
	@scripts/install-deps web
	@scripts/web-sources
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

# Serves build/web on port PORT (8080) to this machine and the local network.
PORT ?= 8080
serve-web: web
	@scripts/serve-web $(PORT)

# Plays the page in headless Chromium as a phone would (tests/web).
test-web: web
	@cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --silent; }
	node tests/web/play.test.js

clean:
	rm -rf build
