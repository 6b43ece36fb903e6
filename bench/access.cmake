# Set Modbus Access: showing the dialog with both lists full, saving it, and
# the core writer and reader on their own.
qx_add_bench(bench_access SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/access_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/FullAccessTable.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WidgetBenchMain.cpp LIBS qx_access_ui)
if(TARGET bench_access)
  # The dialog gets the tests' window context (message boxes recorded).
  target_include_directories(bench_access PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
