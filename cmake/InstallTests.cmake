# The sample city files, the launcher, the install tree, the Debian package
# and lintian's view of it, each checked by a shell script of tests/install/.
foreach(check samples_load launcher_first_run install_tree deb_package lintian)
  add_test(NAME install.${check}
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/${check}.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install_work/${check})
  set_tests_properties(install.${check} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()
set_tests_properties(install.lintian PROPERTIES TIMEOUT 1200)
