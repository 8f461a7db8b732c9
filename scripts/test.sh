#!/usr/bin/env bash
# Sets up, builds and runs every test (the rendering tests use SDL's offscreen driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
python3 tools/format_content.py --check content tests/content
# CI (CI=true) leaves the benchmarks out of the build to stay within its time on two cores; they
# are built and run by hand (bench/README.md, tools/perf_report.py).
bench=ON
if [ "${CI:-}" = true ]; then
  bench=OFF
fi
cmake --preset release -DSQUEAKY_TESTS=ON -DSQUEAKY_BENCH=$bench >/dev/null
cmake --build --preset release
export SDL_VIDEODRIVER=offscreen
ctest --preset release "$@"
# The settings store against a hundred more kills in the middle of its saves (ctest runs 25)
python3 tools/kill_test.py --squeaky build/release/app/squeaky --rounds 100

# The code that reads outside input, again with clang under ASan and UBSan (any report fails): the
# unit tests of content, the driver, the settings store, links, clips, particle settings, materials,
# pictures and sound files, then 3 seconds of each fuzz target. The rest of the engine's tests, the shell, the
# games and the end-to-end suites run in the release leg only: under the sanitizers as well they
# would take CI past 30 minutes on two cores (docs/hardening.md has the figures; `cmake --build
# --preset asan && ctest --preset asan` runs everything).
cmake --preset asan -DSQUEAKY_TESTS=ON -DSQUEAKY_BENCH=OFF >/dev/null
asan_targets=(core_tests scene_tests driver_tests services_tests services_settings_tests animation_tests
  squeaky_particles_tests squeaky_particles_scene_tests render_scene_test ui_assets_tests audio_tests
  fuzz_driver_line fuzz_settings_record fuzz_recording_line fuzz_wav fuzz_content_scenes fuzz_content_templates
  fuzz_content_materials fuzz_content_clips fuzz_content_animsets fuzz_content_pictures
  fuzz_content_particles fuzz_content_build fuzz_content_settings)
cmake --build --preset asan --target "${asan_targets[@]}"
ctest --preset asan -L platform -E '_NOT_BUILT$'
bash scripts/fuzz.sh 3
