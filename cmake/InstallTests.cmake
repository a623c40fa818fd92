# The sample city files, the launcher, the install tree and the Debian
# package, each checked by a shell script of tests/install/.
foreach(check samples_load launcher_first_run install_tree deb_package)
  add_test(NAME install.${check}
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/${check}.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install_work/${check})
  set_tests_properties(install.${check} PROPERTIES TIMEOUT 300)
endforeach()
