# The fonts the programs embed: faces of Amiri from fonts-hosny-amiri, subset with fontTools
# at build time to the letters the captions can hold and renamed, so that an installed
# Amiri is never taken for them. The Windows program embeds the regular face for its
# labels, the Linux one the bold face for its window's title.
#
#   zahlawiya_amiri_font(VARIABLE FILE)    finds FILE (Amiri-Bold.ttf, say) of the package
#   zahlawiya_subset_font(OUTPUT SOURCE FAMILY [CODE POINTS...])
#                                          makes OUTPUT from SOURCE, renamed FAMILY, holding
#                                          the code points given (the captions' by default)
#
# ZAHLAWIYA_FONT_PYTHON is the Python that runs fontTools, for other font scripts too.
include_guard(GLOBAL)

# The system's Python, which has Debian's fontTools (python3-fonttools).
find_program(ZAHLAWIYA_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
execute_process(COMMAND ${ZAHLAWIYA_FONT_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(FATAL_ERROR "${ZAHLAWIYA_FONT_PYTHON} has no fontTools: install python3-fonttools")
endif()

set(ZAHLAWIYA_SUBSET_FONT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tools/fonts/subset_font.py)
cmake_path(NORMAL_PATH ZAHLAWIYA_SUBSET_FONT_SCRIPT)

function(zahlawiya_amiri_font variable file)
  find_file(${variable} ${file}
    PATHS /usr/share/fonts/opentype/fonts-hosny-amiri /usr/share/fonts/truetype/fonts-hosny-amiri
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()

# What the captions can hold: Arabic letters with their marks, tatweel and the Arabic
# punctuation, both kinds of digits and the decimal and thousands separators, the
# presentation forms, Latin for the e-mail address and credit, the directional marks and
# the typographic punctuation. Every layout feature stays, as shaping needs its joining
# forms, ligatures and mark positioning.
set(ZAHLAWIYA_CAPTION_UNICODES
  U+0020-007E U+00A0 U+00A9 U+00AB U+00BB U+00D7 U+00F7
  U+060C U+061B U+061F U+0621-063A U+0640-0655 U+0660-066D U+0670 U+0671 U+06F0-06F9
  U+200C-200F U+2013 U+2014 U+2018-201D U+2026 U+2212 U+FDF2 U+FE70-FEFF)

# What an Arabic title can hold: the letters with their marks and tatweel, the Arabic
# punctuation and digits, the space and the directional marks. No Latin: a font of its
# own for one line of Arabic is kept as small as that line needs.
set(ZAHLAWIYA_TITLE_UNICODES
  U+0020 U+060C U+061B U+061F U+0621-063A U+0640-0655 U+0660-066D U+0670 U+0671 U+200C-200F)

function(zahlawiya_subset_font output source family)
  set(code_points ${ARGN})
  if(NOT code_points)
    set(code_points ${ZAHLAWIYA_CAPTION_UNICODES})
  endif()
  list(JOIN code_points "," unicodes)
  get_filename_component(name ${output} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${ZAHLAWIYA_FONT_PYTHON} ${ZAHLAWIYA_SUBSET_FONT_SCRIPT} ${source} ${output} ${family} ${unicodes}
    DEPENDS ${source} ${ZAHLAWIYA_SUBSET_FONT_SCRIPT}
    COMMENT "Subsetting ${name}, renamed \"${family}\""
    VERBATIM)
endfunction()
