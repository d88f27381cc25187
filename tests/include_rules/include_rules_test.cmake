# Runs the include checker over a small engine with known faults: the check fails, names
# each fault with its file, include and rule, and leaves the allowed includes alone.
#   cmake -DCHECKER=<CheckEngineIncludes.cmake> -DFIXTURE=<fixture dir> -P include_rules_test.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${FIXTURE}/engine -DRULES=${FIXTURE}/rules.cmake
          -DSHOW_FROM=${FIXTURE} -P ${CHECKER}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${report}")

if(result EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree with faults:\n${report}")
endif()

set(expected
  "engine/low/reaches_up.hpp: includes \"engine/high/widget.hpp\", but low may include no other engine folder (rules.cmake)"
  "engine/low/uses_game.cpp: includes \"game/battle/battle_map.hpp\", but the engine never includes game code"
  "engine/high/widget_look.hpp: includes \"engine/nowhere/thing.hpp\", but high may include low (rules.cmake)"
  "rules.cmake: the engine folder stray has no include rule"
  "4 engine include(s) break the rules in rules.cmake")
foreach(text ${expected})
  string(FIND "${flat}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the report: ${text}\n--- report ---\n${report}")
  endif()
endforeach()

foreach(allowed "\"engine/low/value.hpp\"" "\"engine/high/widget_look.hpp\"")
  string(FIND "${flat}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "an allowed include was reported: ${allowed}\n--- report ---\n${report}")
  endif()
endforeach()
