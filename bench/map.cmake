# Process-image map: the map of 2 x 512 requests on 1439-byte areas computed,
# drawn into an image, and handed to the Process Image window.
qx_add_bench(bench_map SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/WidgetBenchMain.cpp LIBS qx_access_ui)
if(TARGET bench_map)
  target_include_directories(bench_map PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
