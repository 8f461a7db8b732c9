#!/usr/bin/env bash
# Sets up, builds and runs every test (the rendering tests use SDL's offscreen driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
python3 tools/format_content.py --check content tests/content
cmake --preset release -DSQUEAKY_TESTS=ON -DSQUEAKY_BENCH=ON >/dev/null
cmake --build --preset release
export SDL_VIDEODRIVER=offscreen
ctest --preset release "$@"
# The settings store against a few hundred kills in the middle of its saves (ctest runs 25)
python3 tools/kill_test.py --squeaky build/release/app/squeaky --rounds 300

# The engine layer again with clang under ASan and UBSan (any report fails): its unit tests, then a
# few seconds of each fuzz target. The shell, the games and the end-to-end suites run in the
# release leg only: built again under the sanitizers they would take CI past 30 minutes on two
# cores (docs/hardening.md has the figures). `cmake --build --preset asan` builds everything.
cmake --preset asan -DSQUEAKY_TESTS=ON -DSQUEAKY_BENCH=OFF >/dev/null
asan_targets=(core_tests input_tests sequence_tests scene_tests tween_tests driver_tests
  services_tests services_settings_tests services_ads_tests animation_tests animation_scene_tests
  physics_tests physics_scene_test physics_scene_frame_test squeaky_particles_tests
  squeaky_particles_scene_tests squeaky_particles_colliders_tests render_core_test render_scene_test
  ui_assets_tests ui_scene_tests
  fuzz_driver_line fuzz_settings_record fuzz_recording_line fuzz_content_scenes fuzz_content_templates
  fuzz_content_materials fuzz_content_clips fuzz_content_animsets fuzz_content_pictures
  fuzz_content_particles fuzz_content_build fuzz_content_settings)
cmake --build --preset asan --target "${asan_targets[@]}"
ctest --preset asan -L platform -E '_NOT_BUILT$'
bash scripts/fuzz.sh 3
