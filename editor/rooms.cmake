# The rooms of the editor, each a folder of editor/ by what the sysop edits.
# Their sources join the editor's library; the fuzz build reads this list too.
set(KARNVELD_EDITOR_ROOMS world characters monsters items settings maintenance)
