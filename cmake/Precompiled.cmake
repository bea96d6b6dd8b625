# Almost every source file reads the JSON library and the same standard
# headers, and every test file GoogleTest: parsed once per target instead of
# once per file, a clean build takes far less time. Each file still includes
# what it uses, so the game builds the same without them (-DTRAINRIDE_PCH=OFF,
# and the web build, which compiles the sources on its own).
option(TRAINRIDE_PCH "Precompile the headers most source files read" ON)

set(TRAINRIDE_PRECOMPILED_HEADERS
  <nlohmann/json.hpp>
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <utility> <vector>)

function(trainride_precompile target)
  if(TRAINRIDE_PCH)
    target_precompile_headers(${target} PRIVATE ${TRAINRIDE_PRECOMPILED_HEADERS} ${ARGN})
  endif()
endfunction()

# The targets that need no headers beyond those take the engine's: compiled
# once, not once more for every library and program.
function(trainride_precompiled_like_engine target)
  if(TRAINRIDE_PCH)
    target_precompile_headers(${target} REUSE_FROM trainride_platform)
  endif()
endfunction()
