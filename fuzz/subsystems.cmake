# Fuzz targets of the subsystems beyond app.
qx_add_fuzzer(fuzz_pargen_file SOURCES fuzz_pargen_file.cpp LIBS qx_comm)
qx_add_fuzzer(fuzz_access_file SOURCES fuzz_access_file.cpp LIBS qx_access)
qx_add_fuzzer(fuzz_reply_decoder SOURCES fuzz_reply_decoder.cpp LIBS qx_advanced)
qx_add_fuzzer(fuzz_access_csv SOURCES fuzz_access_csv.cpp LIBS qx_access)
qx_add_fuzzer(fuzz_bank_decoder SOURCES fuzz_bank_decoder.cpp LIBS qx_image)
qx_add_fuzzer(fuzz_request_table SOURCES fuzz_request_table.cpp LIBS qx_image)
qx_add_fuzzer(fuzz_process_image_map SOURCES fuzz_process_image_map.cpp LIBS qx_access)
qx_add_fuzzer(fuzz_version_reply SOURCES fuzz_version_reply.cpp LIBS qx_foundation)
# The spreadsheet paste is parsed in the access dialog's library; the
# target needs no QApplication.
qx_add_fuzzer(fuzz_tab_separated SOURCES fuzz_tab_separated.cpp LIBS qx_access_ui)
if(TARGET qx_converter)
  qx_add_fuzzer(fuzz_converter_simulator SOURCES fuzz_converter_simulator.cpp LIBS qx_converter)
  qx_add_fuzzer(fuzz_output_image SOURCES fuzz_output_image.cpp LIBS qx_converter)
endif()
