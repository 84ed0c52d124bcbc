# Three start-up probes: the activity, a window showing one word-wrapped
# label, and an empty window. Each starts, shows its first complete frame,
# prints its resident memory and exits; bench_app_startup times them as
# whole processes.
add_executable(lv_probe_activity ${CMAKE_CURRENT_LIST_DIR}/probe_activity.cpp)
target_link_libraries(lv_probe_activity PRIVATE lv_app)
foreach(probe label empty)
  add_executable(lv_probe_${probe} ${CMAKE_CURRENT_LIST_DIR}/probe_${probe}.cpp)
  target_link_libraries(lv_probe_${probe} PRIVATE Qt6::Widgets)
  target_include_directories(lv_probe_${probe} PRIVATE ${PROJECT_SOURCE_DIR})
endforeach()
add_dependencies(bench_app_startup lv_probe_activity lv_probe_label lv_probe_empty)
target_compile_definitions(bench_app_startup PRIVATE
  LV_PROBE_ACTIVITY="$<TARGET_FILE:lv_probe_activity>"
  LV_PROBE_LABEL="$<TARGET_FILE:lv_probe_label>"
  LV_PROBE_EMPTY="$<TARGET_FILE:lv_probe_empty>")
