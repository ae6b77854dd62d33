# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
BUILD := build

.PHONY: play test setup release debug asan clean format

setup:
	@scripts/setup

$(BUILD)/%/build.ninja:
	cmake -S . -B $(BUILD)/$* -G Ninja $(CMAKE_FLAGS_$*)

CMAKE_FLAGS_release := -DCMAKE_BUILD_TYPE=RelWithDebInfo
CMAKE_FLAGS_debug := -DCMAKE_BUILD_TYPE=Debug -DBOPPLE_WERROR=ON
CMAKE_FLAGS_asan := -DCMAKE_BUILD_TYPE=Debug -DBOPPLE_WERROR=ON -DBOPPLE_SANITIZE=ON

release debug asan: %: setup $(BUILD)/%/build.ninja
	cmake --build $(BUILD)/$@ -j $(JOBS)

play: release
	@echo "bopple: the window is not built yet; running the headless game for 600 steps with its trace"
	$(BUILD)/release/bopple --headless --steps 600 --trace -

test: debug asan
	cd $(BUILD)/debug && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
