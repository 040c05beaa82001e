// Empty until this module is written; delete when the first real source lands here.
namespace placeholder { int platform_scripted = 0; }
