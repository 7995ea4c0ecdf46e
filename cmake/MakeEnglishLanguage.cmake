# cmake -DBUILTIN_DIR=<folder of the built-in *.lng files> -DOUTPUT=<English.lng> -P MakeEnglishLanguage.cmake
# Writes the language file "English.lng" from the built-in texts: the built-in files joined in the
# order in which the program reads them, so that the file always holds exactly the built-in texts.
file(GLOB parts ${BUILTIN_DIR}/*.lng)
list(SORT parts)
set(text "/#/ English: the built-in texts of the program, written by the build. A build whose built-in texts changed writes it anew: edits are lost then.\n")
foreach(part ${parts})
  # A byte-order mark would stand in front of the part's first line once joined: leave it out.
  file(READ ${part} head LIMIT 3 HEX)
  if(head STREQUAL "efbbbf")
    file(READ ${part} content OFFSET 3)
  else()
    file(READ ${part} content)
  endif()
  if(NOT content MATCHES "\n$")
    string(APPEND content "\n")
  endif()
  string(APPEND text "${content}")
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
