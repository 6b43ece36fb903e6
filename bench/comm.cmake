# Communication parameters: reading, checking and writing ParGen.xml, and
# showing the Set Communication dialog (offscreen).
qx_add_bench(bench_comm SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/comm_bench.cpp LIBS qx_comm_ui)
if(TARGET bench_comm)
  # The dialog gets the tests' window context (message boxes recorded).
  target_include_directories(bench_comm PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
