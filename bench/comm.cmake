# Communication parameters: reading, checking and writing ParGen.xml, and
# showing the Set Communication dialog (offscreen).
qx_add_bench(bench_comm SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/comm_bench.cpp LIBS qx_comm_ui)
