// A shared library that calls a function no library defines: it links, and
// a loader that binds every symbol at load refuses it.
extern "C" void FennowickDefinedNowhere();

extern "C" [[gnu::visibility("default")]] void FennowickCallsWhatIsDefinedNowhere()
{
  FennowickDefinedNowhere();
}
