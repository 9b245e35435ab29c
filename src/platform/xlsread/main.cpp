// vantrel-xlsread FILE: the cells of an Excel 97 workbook (.xls), read by libfreexl in a process of
// their own. A damaged .xls can lead the library to read past its buffers before it refuses the
// file; here that touches nothing but this process, which holds nothing but the file, and the
// program that runs it (platform/workbook.cpp) takes a crash, a hang or too much output for a
// refusal. On standard output, one line each, fields parted by tabs:
//   S <sheet name>                       a sheet, its cells follow
//   <row> <column> <kind> <value>        a cell, counted from 1; kind n a number, t a text,
//                                        d a date (yyyy-mm-dd), m a date and time
//                                        (yyyy-mm-dd hh:mm:ss), h a time (hh:mm:ss)
// Backslash, tab, line feed and carriage return in a value are written \\ \t \n \r.
// On failure, exit status 2 and the reason on standard error.
#include <freexl.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

void xlsreadText(const char* s) {
    for (; s && *s; ++s) {
        switch (*s) {
        case '\\': std::fputs("\\\\", stdout); break;
        case '\t': std::fputs("\\t", stdout); break;
        case '\n': std::fputs("\\n", stdout); break;
        case '\r': std::fputs("\\r", stdout); break;
        default: std::fputc(*s, stdout);
        }
    }
}

int xlsreadFail(const void* book, const char* what, int rc) {
    if (book) freexl_close(book);
    std::fprintf(stderr, "%s (%d)", what, rc);
    return 2;
}

// The most this process may take, past which the system ends it.
void xlsreadLimits() {
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit cpu{60, 60};
    setrlimit(RLIMIT_CPU, &cpu);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// In the sanitized build, what the library leaves unfreed at the end is no failure of the read.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vantrel-xlsread FILE", stderr);
        return 2;
    }
    xlsreadLimits();
    const void* book = nullptr;
    int rc = freexl_open(argv[1], &book);
    if (rc != FREEXL_OK) return xlsreadFail(book, "not a readable .xls file", rc);
    unsigned int count = 0;
    if ((rc = freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &count)) != FREEXL_OK) return xlsreadFail(book, "no sheets", rc);
    for (unsigned short s = 0; s < count; ++s) {
        const char* name = nullptr;
        std::fputs("S\t", stdout);
        if (freexl_get_worksheet_name(book, s, &name) == FREEXL_OK) xlsreadText(name);
        std::fputc('\n', stdout);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if ((rc = freexl_select_active_worksheet(book, s)) != FREEXL_OK ||
            (rc = freexl_worksheet_dimensions(book, &rows, &columns)) != FREEXL_OK)
            return xlsreadFail(book, "a sheet cannot be read", rc);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if ((rc = freexl_get_cell_value(book, r, c, &v)) != FREEXL_OK) return xlsreadFail(book, "a cell cannot be read", rc);
                char kind = 0;
                std::string number;
                switch (v.type) {
                case FREEXL_CELL_INT: kind = 'n', number = std::to_string(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: {
                    char buf[32];
                    std::snprintf(buf, sizeof buf, "%.17g", v.value.double_value);
                    kind = 'n', number = buf;
                    break;
                }
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: kind = 't'; break;
                case FREEXL_CELL_DATE: kind = 'd'; break;
                case FREEXL_CELL_DATETIME: kind = 'm'; break;
                case FREEXL_CELL_TIME: kind = 'h'; break;
                default: continue;
                }
                std::printf("%u\t%u\t%c\t", r + 1, unsigned(c) + 1, kind);
                if (kind == 'n') std::fputs(number.c_str(), stdout);
                else xlsreadText(v.value.text_value);
                std::fputc('\n', stdout);
            }
        }
    }
    freexl_close(book);
    return std::fflush(stdout) == 0 ? 0 : 2;
}
