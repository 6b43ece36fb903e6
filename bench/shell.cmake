# Start-up: the configurator's main window with all dialogs, against the
# floor of an empty Qt Widgets window. Run bench/startup.sh to compare them.
add_executable(bench_startup_main ${CMAKE_CURRENT_SOURCE_DIR}/startup_main.cpp)
target_link_libraries(bench_startup_main PRIVATE qx7240_ui)
add_executable(bench_startup_empty ${CMAKE_CURRENT_SOURCE_DIR}/startup_empty.cpp)
target_link_libraries(bench_startup_empty PRIVATE Qt6::Widgets)
