# Start-up: the configurator's main window with all dialogs, against two
# floors: a Qt Widgets window holding one line of text (any window with text
# pays for the fonts) and an empty one. Run bench/startup.sh to compare them.
add_executable(bench_startup_main ${CMAKE_CURRENT_SOURCE_DIR}/startup_main.cpp)
target_link_libraries(bench_startup_main PRIVATE qx7240_ui)
add_executable(bench_startup_empty ${CMAKE_CURRENT_SOURCE_DIR}/startup_empty.cpp)
target_link_libraries(bench_startup_empty PRIVATE Qt6::Widgets)
add_executable(bench_startup_label ${CMAKE_CURRENT_SOURCE_DIR}/startup_label.cpp)
target_link_libraries(bench_startup_label PRIVATE Qt6::Widgets)
# The first showing of each dialog; bench/first_show.sh prints the medians.
add_executable(bench_first_show ${CMAKE_CURRENT_SOURCE_DIR}/first_show.cpp ${CMAKE_CURRENT_SOURCE_DIR}/FullAccessTable.cpp)
target_link_libraries(bench_first_show PRIVATE qx7240_ui)
target_compile_definitions(bench_first_show PRIVATE QX_NETWORK_PLUGIN_DIR="$<TARGET_FILE_DIR:qx7240-network>")
add_dependencies(bench_first_show qx7240-network)
target_include_directories(bench_first_show PRIVATE ${CMAKE_SOURCE_DIR}/tests)
