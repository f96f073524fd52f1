# Writes the manual page from the program's own --help, so that the two never disagree.
# cmake -DPROGRAM=path/to/axleball -DVERSION=x.y.z -DOUT=axleball.6 -P man_page.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${failed}")
endif()
# roff: a backslash is written \e, and a line may not start with a dot or an apostrophe.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
string(REGEX REPLACE "^Usage: [^\n]*\n" "" help "${help}")
# The examples name the program as it was started here; the page names it as installed.
string(REPLACE "${PROGRAM} " "axleball " help "${help}")
file(WRITE ${OUT} ".TH AXLEBALL 6 \"\" \"axleball ${VERSION}\" \"Games\"
.SH NAME
axleball \\- side-view physics car football for one or two players
.SH SYNOPSIS
.B axleball
[\\fIoptions\\fR]
.SH DESCRIPTION
Two small cars, Blue on the left and Red on the right, drive, jump, double-jump and flip on a
side-view pitch and push a large ball into the other side's goal. Play against the computer,
two people at one keyboard, screen or pair of game controllers, or watch the computer play
itself. F1 in the game lists the keys; the settings panel's CONTROLS lets each side choose its
own keys and pad buttons.
.SH OPTIONS
.nf
${help}.fi
")
