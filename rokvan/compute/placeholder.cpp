// Empty until this module is written; delete when the first real source lands here.
namespace placeholder { int rokvan_compute = 0; }
