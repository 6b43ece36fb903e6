# Image compiler: compileBanks and the making of the image on 1024 enabled
# requests, writing the banks, and qx7240-cli compile as a whole process.
qx_add_bench(bench_image SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/image_bench.cpp LIBS qx_image)
if(TARGET bench_image)
  target_compile_definitions(bench_image PRIVATE QX_CLI_PATH="$<TARGET_FILE:qx7240-cli>")
  add_dependencies(bench_image qx7240-cli)
endif()
