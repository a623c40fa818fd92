# A short, seeded fuzzing run of one target from its committed seeds:
# FUZZER (the program), SEEDS (the seed folder), WORK (a scratch corpus).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=20000 -timeout=20 ${WORK} ${SEEDS}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (status ${rc})\n${err}")
endif()
