# The Debian libraries the platform layers stand on. The Makefile installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc odbcinst)

# Libraries that ship no pkg-config file.
function(impaginex_plain_library target header lib)
  find_path(${target}_INCLUDE ${header} REQUIRED)
  find_library(${target}_LIBRARY ${lib} REQUIRED)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${${target}_INCLUDE})
  target_link_libraries(${target} INTERFACE ${${target}_LIBRARY})
endfunction()
impaginex_plain_library(Hpdf hpdf.h hpdf)
impaginex_plain_library(Gif gif_lib.h gif)
impaginex_plain_library(Bzip2 bzlib.h bz2)
impaginex_plain_library(Cups cups/cups.h cups)

# Decoders and readers written elsewhere, used only by tests to check our output.
pkg_check_modules(ZXING IMPORTED_TARGET zxing)
pkg_check_modules(ZBAR IMPORTED_TARGET zbar)
pkg_check_modules(DMTX IMPORTED_TARGET libdmtx)

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
