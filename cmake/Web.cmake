# The browser build's two programs, linked from the same objects:
#   stratum.js/.wasm — the page's game (its data is packed by scripts/web-site); the data folder is
#     mounted on IndexedDB by web/page.js, which starts the game once the saved files are back and
#     no other tab plays the same save;
#   stratum-node.js/.wasm  — the same game under Node, for the tests: the machine's folders are
#     mounted where they are, so --script, --dump-state and --data-dir take ordinary paths.
set(_web_flags
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
  # SDL resumes the browser's audio at the first touch, click or key through these (their names
  # start with a $, which a file keeps away from the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json
  --js-library ${CMAKE_SOURCE_DIR}/web/library.js)

target_link_options(stratum PRIVATE ${_web_flags} -sENVIRONMENT=web -sINVOKE_RUN=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS,IDBFS")

add_executable(stratum_node ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/no_simulator.cpp)
target_link_libraries(stratum_node PRIVATE stratum_game CLI11::CLI11)
target_link_options(stratum_node PRIVATE ${_web_flags} -sENVIRONMENT=node -lnodefs.js
  --pre-js ${CMAKE_SOURCE_DIR}/web/node.js)
set_target_properties(stratum_node PROPERTIES OUTPUT_NAME stratum-node RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node.js;${CMAKE_SOURCE_DIR}/web/library.js")
set_target_properties(stratum PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
add_dependencies(stratum_node stratum_data)
stratum_warnings(stratum_node)
