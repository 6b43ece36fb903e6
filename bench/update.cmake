# Update Device: building and writing the updater's job, and one echo
# round trip to 127.0.0.1.
qx_add_bench(bench_update SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/update_bench.cpp LIBS qx_update)
