# Two start-up probes: the activity, and a minimal Qt Widgets window beside
# it. Each starts, shows its first complete frame, prints its resident memory
# and exits; bench_app_startup times them as whole processes.
add_executable(lv_probe_activity ${CMAKE_CURRENT_LIST_DIR}/probe_activity.cpp)
target_link_libraries(lv_probe_activity PRIVATE lv_app)
add_executable(lv_probe_minimal ${CMAKE_CURRENT_LIST_DIR}/probe_minimal.cpp)
target_link_libraries(lv_probe_minimal PRIVATE Qt6::Widgets)
target_include_directories(lv_probe_minimal PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(bench_app_startup lv_probe_activity lv_probe_minimal)
target_compile_definitions(bench_app_startup PRIVATE
  LV_PROBE_ACTIVITY="$<TARGET_FILE:lv_probe_activity>"
  LV_PROBE_MINIMAL="$<TARGET_FILE:lv_probe_minimal>")
