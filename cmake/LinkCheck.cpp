// The one source of each library's link check (cmake/Gloamwick.cmake): the check links the whole
// library with -z defs and adds nothing of its own.
