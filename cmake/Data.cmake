# Fonts are copied and every SVG of assets/art is rasterised with rsvg-convert into
# ${STRATUM_DATA_DIR}; the target stratum_data makes them.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(_fonts
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf)
set(_data_outputs)

# Copies each of the files after `folder` into ${STRATUM_DATA_DIR}/`folder` whenever it changes.
function(stratum_copy_data folder)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    set(out ${STRATUM_DATA_DIR}/${folder}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${out}
      DEPENDS ${file} VERBATIM)
    list(APPEND _data_outputs ${out})
  endforeach()
  set(_data_outputs ${_data_outputs} PARENT_SCOPE)
endfunction()

stratum_copy_data(fonts ${_fonts})

# Chinese and Japanese are drawn from Noto Sans CJK, cut to the characters their catalogues use: the
# whole collection is 20 MB, the characters of a game's messages a small part of it. Japanese and
# Chinese write some of the same characters differently, so each language has a cut of its own
# face (0 is Japanese, 2 Simplified Chinese in Debian's collection).
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(_cjk_collection /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
function(stratum_subset_font name face)
  set(catalogues ${ARGN})
  set(out ${STRATUM_DATA_DIR}/fonts/${name})
  set(text_files)
  foreach(catalogue ${catalogues})
    list(APPEND text_files --text-file=${catalogue})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${PYFTSUBSET} ${_cjk_collection} --font-number=${face} ${text_files} --output-file=${out}
    DEPENDS ${_cjk_collection} ${catalogues} VERBATIM)
  set(_data_outputs ${_data_outputs} ${out} PARENT_SCOPE)
endfunction()
# The test catalogues' few characters come along, so the font tests need not follow the words of
# the game's own.
file(GLOB _ja_catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/locale/ja*.po)
file(GLOB _zh_catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/locale/zh*.po)
list(APPEND _ja_catalogues ${CMAKE_SOURCE_DIR}/tests/fixtures/locale/ja.po)
list(APPEND _zh_catalogues ${CMAKE_SOURCE_DIR}/tests/fixtures/locale/zh_CN.po)
# The marks of both scripts always come along: a line of text the game builds around a message may
# use one its catalogue does not.
set(_cjk_marks ${CMAKE_SOURCE_DIR}/assets/locale/cjk_marks.txt)
# The settings panel names each language in its own words, whatever the language shown.
set(_language_names ${CMAKE_SOURCE_DIR}/game/persistence/languages.h)
stratum_subset_font(NotoSansCJKjp-Bold-subset.otf 0 ${_cjk_marks} ${_language_names} ${_ja_catalogues})
stratum_subset_font(NotoSansCJKsc-Bold-subset.otf 2 ${_cjk_marks} ${_language_names} ${_zh_catalogues})

# The catalogues of the languages the game speaks besides English.
file(GLOB _catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/locale/*.po)
stratum_copy_data(locale ${_catalogues})

# Art is drawn at the 1080-wide reference canvas scale: an SVG's own width and height are its
# size in canvas units, so it is rasterised 1:1.
file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
foreach(svg ${_svgs})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(out ${STRATUM_DATA_DIR}/art/${rel_png})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${out} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND _data_outputs ${out})
endforeach()

# The window's icon, from the same drawing as the desktop's.
set(_window_icon ${STRATUM_DATA_DIR}/icon.png)
add_custom_command(OUTPUT ${_window_icon}
  COMMAND ${RSVG_CONVERT} --format=png --width=128 --height=128 --output=${_window_icon}
          ${CMAKE_SOURCE_DIR}/assets/icon/stratum.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon/stratum.svg VERBATIM)
list(APPEND _data_outputs ${_window_icon})

# Borders and pivots of the pictures, read by the sprite atlas.
stratum_copy_data(art ${CMAKE_SOURCE_DIR}/assets/art/atlas.json)

# The player profiles of `stratum simulate`.
file(GLOB _profiles CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/profiles/*.json)
stratum_copy_data(profiles ${_profiles})

add_custom_target(stratum_data ALL DEPENDS ${_data_outputs})

# Sounds are synthesised by scripts/make-sounds with sox into ${STRATUM_DATA_DIR}/sounds.
find_program(SOX sox REQUIRED)
set(_sound_names coins_landed crystals_landed purchase level_up skill_fired ad_rewarded calm_mine)
foreach(tier RANGE 1 8)
  list(APPEND _sound_names block_cracked_${tier} block_broken_${tier})
endforeach()
set(_sound_outputs)
foreach(name ${_sound_names})
  list(APPEND _sound_outputs ${STRATUM_DATA_DIR}/sounds/${name}.ogg)
endforeach()
add_custom_command(OUTPUT ${_sound_outputs}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-sounds ${STRATUM_DATA_DIR}/sounds
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-sounds VERBATIM)
add_custom_target(stratum_sounds ALL DEPENDS ${_sound_outputs})
