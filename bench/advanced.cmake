# Advance Functions: decoding full 0xB0 / 0xB2 replies and applying them to
# the dialog's 1024-row grids (offscreen).
qx_add_bench(bench_advanced SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/advanced_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/WidgetBenchMain.cpp LIBS qx_advanced_ui)
