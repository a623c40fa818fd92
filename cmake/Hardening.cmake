# Debian's usual hardening (dpkg-buildflags with hardening=+all): fortified
# libc calls, stack protector, format checks, a read-only relocation table
# bound at start-up, and a position-independent executable. Optimized builds
# only; the sanitizer and fuzz builds bring checks of their own.
if(NOT SHORTWAY_SANITIZE AND NOT SHORTWAY_FUZZ AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2
                      -fstack-protector-strong -Wformat -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
