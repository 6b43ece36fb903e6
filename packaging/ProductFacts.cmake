# The product facts the installed files need (desktop entry, AppStream data,
# package), read from src/foundation/Product.h so that they have one source.
# Sets QX_PRODUCT_CODE, QX_PRODUCT_DEVICE_CODE, QX_PRODUCT_DESCRIPTION,
# QX_MAKER_HOST, QX_MAKER_DOMAIN, QX_HOME_PAGE, QX_APP_ID, QX_SHARE_FROM_BIN and
# QX_PLUGINS_FROM_BIN.

set(_productHeader "${PROJECT_SOURCE_DIR}/src/foundation/Product.h")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_productHeader}")
file(STRINGS "${_productHeader}" _productLines REGEX "inline constexpr const char \\*[A-Za-z]+ = \"")

function(_qx_product_fact name variable)
  foreach(line IN LISTS _productLines)
    if(line MATCHES "\\*${name} = \"([^\"]*)\"")
      set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Product.h has no ${name}")
endfunction()

_qx_product_fact(Code QX_PRODUCT_CODE)
_qx_product_fact(DeviceCode QX_PRODUCT_DEVICE_CODE)
_qx_product_fact(Version _productVersion)
_qx_product_fact(Description QX_PRODUCT_DESCRIPTION)
_qx_product_fact(MakerHost QX_MAKER_HOST)
_qx_product_fact(MakerDomain QX_MAKER_DOMAIN)

# The version shown by the program is the version of the package.
if(NOT _productVersion STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "Product.h says version ${_productVersion}, CMakeLists.txt ${PROJECT_VERSION}")
endif()

# Product::homePageUrl()
set(QX_HOME_PAGE "http://${QX_MAKER_HOST}/HOME/default.asp?frompg=${QX_PRODUCT_CODE}")

# The reverse-DNS id of the desktop entry, the icon and the AppStream
# component: norvane.example -> example.norvane.qx7240 (lower case, as
# AppStream asks).
string(REPLACE "." ";" _domainParts "${QX_MAKER_DOMAIN}")
list(REVERSE _domainParts)
list(JOIN _domainParts "." _reversedDomain)
string(TOLOWER "${_reversedDomain}.${QX_PRODUCT_CODE}" QX_APP_ID)

# Where the shipped data (languages) lie seen from the installed programs:
# <prefix>/bin -> <prefix>/share/qx7240, kept relative so that the tree can
# be installed under any prefix.
file(RELATIVE_PATH QX_SHARE_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/qx7240")
# Where the plugins the configurator loads at first use lie, seen from the
# installed programs: <prefix>/bin -> <libdir>/qx7240.
file(RELATIVE_PATH QX_PLUGINS_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/qx7240")
