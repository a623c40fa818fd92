# The sample city files, the launcher, the install tree, the Debian package
# and lintian's view of it, each checked by a shell script of tests/install/.
foreach(check samples_load launcher_first_run make_run_elsewhere install_tree deb_package lintian)
  add_test(NAME install.${check}
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/install/${check}.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install_work/${check})
  set_tests_properties(install.${check} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()
set_tests_properties(install.lintian PROPERTIES TIMEOUT 1200)

# --help, the manual and the README say what dist/usage.txt says, and
# mandoc reads the manual without a complaint.
add_test(NAME usage_documents COMMAND sh ${CMAKE_SOURCE_DIR}/tools/usage-docs.sh --check ${CMAKE_SOURCE_DIR})
add_test(NAME manual_lint COMMAND sh -c "command -v mandoc > /dev/null || { echo 'SKIP: mandoc is not installed'; exit 77; }
  out=$(mandoc -Tlint -Wstyle \"$1\" 2>&1); status=$?; echo \"$out\"; [ $status -eq 0 ] && [ -z \"$out\" ]"
  sh ${CMAKE_SOURCE_DIR}/dist/shortway.6)
set_tests_properties(usage_documents manual_lint PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
