# Set Modbus Access: showing the dialog with both lists full, saving it, and
# the core writer and reader on their own.
qx_add_bench(bench_access SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/access_bench.cpp LIBS qx_access_ui)
