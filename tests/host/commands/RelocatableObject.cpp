// Compiled only to be given to the renderer as a module that is an ELF
// file but no shared library.
int fennowick_relocatable_object_value = 0;
