# Fuzz targets of the subsystems beyond app.
qx_add_fuzzer(fuzz_pargen_file SOURCES fuzz_pargen_file.cpp LIBS qx_comm)
qx_add_fuzzer(fuzz_access_file SOURCES fuzz_access_file.cpp LIBS qx_access)
qx_add_fuzzer(fuzz_reply_decoder SOURCES fuzz_reply_decoder.cpp LIBS qx_advanced)
qx_add_fuzzer(fuzz_access_csv SOURCES fuzz_access_csv.cpp LIBS qx_access)
qx_add_fuzzer(fuzz_bank_decoder SOURCES fuzz_bank_decoder.cpp LIBS qx_image)
