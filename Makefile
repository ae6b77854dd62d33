# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
BUILD := build

.PHONY: play screenshots test setup release debug asan clean format web serve-web test-web package

setup:
	@scripts/setup

$(BUILD)/%/build.ninja:
	cmake -S . -B $(BUILD)/$* -G Ninja $(CMAKE_FLAGS_$*)

CMAKE_FLAGS_release := -DCMAKE_BUILD_TYPE=RelWithDebInfo
CMAKE_FLAGS_debug := -DCMAKE_BUILD_TYPE=Debug -DBOPPLE_WERROR=ON
CMAKE_FLAGS_asan := -DCMAKE_BUILD_TYPE=Debug -DBOPPLE_WERROR=ON -DBOPPLE_SANITIZE=ON

release debug asan: %: setup $(BUILD)/%/build.ninja
	cmake --build $(BUILD)/$@ -j $(JOBS)

# The game in a window; without a display, the built-in players' headless
# demo, showing the screens it goes through.
play: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD)/release/bopple; \
	else \
		echo "play: no display (DISPLAY and WAYLAND_DISPLAY are empty): running the headless autoplay demo instead"; \
		$(BUILD)/release/bopple --headless --autoplay solo --trace - | grep '"event":"state"'; \
	fi

# A gallery of the game's screens in build/screenshots/, on SDL's offscreen driver.
screenshots: release
	BOPPLE=$(BUILD)/release/bopple OUT=$(BUILD)/screenshots tools/screenshots/make_gallery.sh

# The native tests, then the web build's in the browser.
test: debug asan
	cd $(BUILD)/debug && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-web

# The game for the browser in $(BUILD)/web/: bopple.js, bopple.wasm,
# bopple.data, the page (web/), the web app's icons and service worker, and
# each file's precompressed copies (.gz, .br). The libraries are built once per machine
# by scripts/web-libs (outside the checkout); the sounds come from the
# release build's generator.
WEB_CMAKE := $(BUILD)/web-cmake
web: setup $(BUILD)/release/build.ninja
	cmake --build $(BUILD)/release --target sound_assets web_icons
	@set -e; libs=$$(scripts/web-libs); eval "$$(scripts/web-libs --env)"; \
	if [ ! -f $(WEB_CMAKE)/build.ninja ]; then \
		emcmake cmake -S . -B $(WEB_CMAKE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOPPLE_TESTS=OFF \
			-DBOPPLE_WEB_LIBS="$$libs" -DBOPPLE_WEB_SOUNDS="$(abspath $(BUILD))/release/assets/sound"; \
	else \
		cmake $(WEB_CMAKE) -DBOPPLE_WEB_LIBS="$$libs" >/dev/null; \
	fi; \
	cmake --build $(WEB_CMAKE) -j $(JOBS)
	@scripts/web-collect $(WEB_CMAKE) $(BUILD)/web $(BUILD)/release/web-icons

# The web build on this machine's address for browsers: WEB_HOST=0.0.0.0 lets
# a phone on the same network open it.
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
serve-web: web
	node web/server.mjs --root $(BUILD)/web --host $(WEB_HOST) --port $(WEB_PORT)

# The web build in Debian's Chromium as a phone; CHROMIUM names another browser.
test-web: debug web
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	cd web && BOPPLE_WEB_ROOT=$(CURDIR)/$(BUILD)/web BOPPLE_NATIVE=$(CURDIR)/$(BUILD)/debug/bopple npm test

# The Debian package of the release build: $(BUILD)/bopple_VERSION_ARCH.deb,
# checked by lintian where it is installed (an error or a warning fails).
package: release
	cd $(BUILD)/release && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX=$(abspath $(BUILD))
	@deb=$$(ls -t $(BUILD)/bopple_*.deb | head -1); \
	if command -v lintian >/dev/null; then \
		lintian --info --display-level '>=warning' --fail-on error,warning "$$deb" && echo "package: lintian finds no error or warning in $$deb"; \
	else \
		echo "package: lintian is not installed (scripts/setup installs it): $$deb is not checked"; \
	fi

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
