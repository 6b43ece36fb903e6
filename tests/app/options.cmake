# Software options, language switching and the online version check.
qx_add_test(tst_version_check
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_version_check.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LocalHttpServer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LocalHttpServer.h
  LIBS qx_core_app)

qx_add_test(tst_soft_options
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_soft_options.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LocalHttpServer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LocalHttpServer.h
  LIBS qx_ui_app)
