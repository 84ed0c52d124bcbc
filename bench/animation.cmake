# Three animation probes: the activity watching its animation, a naive
# QPainter window beside it, and a window that repaints only a small
# square's way (Qt's least cost of a frame); bench_app_animation_xvfb runs
# them on an X server of their own and reads their CPU time and the
# server's, with the empty window of the start-up probes (startup.cmake)
# for memory.
add_executable(lv_probe_animation ${CMAKE_CURRENT_LIST_DIR}/probe_animation.cpp)
target_link_libraries(lv_probe_animation PRIVATE lv_app)
add_executable(lv_probe_naive_animation ${CMAKE_CURRENT_LIST_DIR}/probe_naive_animation.cpp)
target_link_libraries(lv_probe_naive_animation PRIVATE Qt6::Widgets)
target_include_directories(lv_probe_naive_animation PRIVATE ${PROJECT_SOURCE_DIR})
add_executable(lv_probe_least_repaint ${CMAKE_CURRENT_LIST_DIR}/probe_least_repaint.cpp)
target_link_libraries(lv_probe_least_repaint PRIVATE Qt6::Widgets)
target_include_directories(lv_probe_least_repaint PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(bench_app_animation_xvfb lv_probe_animation lv_probe_naive_animation lv_probe_least_repaint
                 lv_probe_empty)
target_compile_definitions(bench_app_animation_xvfb PRIVATE
  LV_PROBE_ANIMATION="$<TARGET_FILE:lv_probe_animation>"
  LV_PROBE_NAIVE_ANIMATION="$<TARGET_FILE:lv_probe_naive_animation>"
  LV_PROBE_LEAST_REPAINT="$<TARGET_FILE:lv_probe_least_repaint>"
  LV_PROBE_EMPTY="$<TARGET_FILE:lv_probe_empty>")
