/* SPDX-License-Identifier: MIT */
/* The Windows side of the history file's check: what the Windows profile functions read from a
 * history file, and a history file written by them the way a Windows program writes one.
 *
 *   profile.exe read INI DUMP           DUMP gets what the profile functions read from INI
 *   profile.exe write INI ENTRIES DUMP  INI is written anew with the entries of ENTRIES, then
 *                                       read back into DUMP
 *
 * Paths are Windows paths (Z:\... for the Linux file system under Wine). ENTRIES holds one entry
 * a line, in hexadecimal. A DUMP is text, one fact a line, every name and value in hexadecimal
 * after an 'x' so that nothing in them can be mistaken for the layout:
 *   acp 1251                          the ANSI code page the bytes were read in
 *   count 100                         GetPrivateProfileInt of the items' Count
 *   item 0 x3135... x3100350...       Item0 to Item<count - 1>, read by name: the bytes, then
 *                                     the characters (UTF-16LE) that Windows takes them for
 *   key xSECTION xKEY xVALUE 7        every key of every section, with GetPrivateProfileInt of it
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

static const char kItemsSection[] = "frmMain.txtKod_Items";

/* The buffer a Windows program commonly reads a profile value into. */
enum { kValueBuffer = 2048 };
/* Room for every section name, or every key name of one section, of a history file. */
enum { kNameList = 1 << 16 };

static void putHex(FILE *out, const char *bytes, size_t size)
{
    fputc(' ', out);
    fputc('x', out);
    for (size_t i = 0; i < size; ++i)
        fprintf(out, "%02x", (unsigned char)bytes[i]);
}

static int fromHexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/* One line of hexadecimal from `in` into `bytes`, NUL-terminated; 0 at the end of the file or on
 * a line that is not hexadecimal or does not fit. */
static int readHexLine(FILE *in, char *bytes, size_t room)
{
    size_t size = 0;
    int high = -1;
    int c = fgetc(in);
    if (c == EOF)
        return 0;
    for (; c != EOF && c != '\n'; c = fgetc(in)) {
        if (c == '\r')
            continue;
        const int digit = fromHexDigit(c);
        if (digit < 0)
            return 0;
        if (high < 0) {
            high = digit;
            continue;
        }
        if (size + 1 >= room)
            return 0;
        bytes[size++] = (char)(high * 16 + digit);
        high = -1;
    }
    bytes[size] = '\0';
    return high < 0;
}

static void dumpKeys(FILE *out, const char *ini, const char *section, char *keys)
{
    char value[kValueBuffer];
    GetPrivateProfileStringA(section, NULL, "", keys, kNameList, ini);
    for (const char *key = keys; *key; key += strlen(key) + 1) {
        const DWORD size = GetPrivateProfileStringA(section, key, "", value, sizeof value, ini);
        fputs("key", out);
        putHex(out, section, strlen(section));
        putHex(out, key, strlen(key));
        putHex(out, value, size);
        fprintf(out, " %d\n", (int)GetPrivateProfileIntA(section, key, -1, ini));
    }
}

static int dump(const char *ini, const char *dumpPath)
{
    static char sections[kNameList];
    static char keys[kNameList];
    char value[kValueBuffer];
    WCHAR wideValue[kValueBuffer];
    WCHAR wideIni[MAX_PATH];
    char key[32];
    WCHAR wideKey[32];
    if (!MultiByteToWideChar(CP_ACP, 0, ini, -1, wideIni, MAX_PATH))
        return 1;
    FILE *out = fopen(dumpPath, "wb");
    if (!out)
        return 1;
    fprintf(out, "acp %u\n", GetACP());
    /* The items as a Windows program reads them back: the count, then each by its name. */
    const UINT count = GetPrivateProfileIntA(kItemsSection, "Count", 0, ini);
    fprintf(out, "count %u\n", count);
    for (UINT i = 0; i < count; ++i) {
        snprintf(key, sizeof key, "Item%u", i);
        swprintf(wideKey, sizeof wideKey / sizeof wideKey[0], L"Item%u", i);
        const DWORD size =
            GetPrivateProfileStringA(kItemsSection, key, "", value, sizeof value, ini);
        const DWORD wideSize = GetPrivateProfileStringW(L"frmMain.txtKod_Items", wideKey, L"",
                                                        wideValue, kValueBuffer, wideIni);
        fprintf(out, "item %u", i);
        putHex(out, value, size);
        putHex(out, (const char *)wideValue, wideSize * sizeof(WCHAR));
        fputc('\n', out);
    }
    GetPrivateProfileSectionNamesA(sections, sizeof sections, ini);
    for (const char *section = sections; *section; section += strlen(section) + 1)
        dumpKeys(out, ini, section, keys);
    return fclose(out) == 0 ? 0 : 1;
}

/* A history file as a Windows program writes one: its window's keys, a section of its own that
 * the other side does not know, then the items, each written as it is. */
static int writeHistory(const char *ini, const char *entriesPath)
{
    static const char *const kForm[][2] = {
        {"FormVersion", "0"}, {"Flags", "0"}, {"ShowCmd", "1"}, {"PixelsPerInch", "96"},
        {"MinMaxPos", "-1,-1,-1,-1"}, {"NormPos", "88,88,620,471"}, {"Visible", "0"},
    };
    /* Quotes kept as given, a blank inside them, '=' and ';' in a value, Cyrillic in its name. */
    static const char *const kOwn[][2] = {
        {"Left", "12"}, {"Caption", "\"  \xc4\xe5\xf0\xe5\xe2\xee  \""},
        {"Filter", "a=b; c"}, {"\xca\xeb\xfe\xf7", "\xe7\xed\xe0\xf7\xe5\xed\xe8\xe5"},
    };
    static char entry[kValueBuffer];
    char key[32];
    FILE *in = fopen(entriesPath, "rb");
    if (!in)
        return 1;
    DeleteFileA(ini);
    for (size_t i = 0; i < sizeof kForm / sizeof kForm[0]; ++i)
        WritePrivateProfileStringA("frmMain", kForm[i][0], kForm[i][1], ini);
    for (size_t i = 0; i < sizeof kOwn / sizeof kOwn[0]; ++i)
        WritePrivateProfileStringA("frmTree", kOwn[i][0], kOwn[i][1], ini);
    unsigned count = 0;
    while (readHexLine(in, entry, sizeof entry))
        ++count;
    fclose(in);
    snprintf(key, sizeof key, "%u", count);
    WritePrivateProfileStringA(kItemsSection, "Count", key, ini);
    in = fopen(entriesPath, "rb");
    if (!in)
        return 1;
    for (unsigned i = 0; i < count && readHexLine(in, entry, sizeof entry); ++i) {
        snprintf(key, sizeof key, "Item%u", i);
        WritePrivateProfileStringA(kItemsSection, key, entry, ini);
    }
    fclose(in);
    /* Flushes what the profile functions may still hold in memory. */
    WritePrivateProfileStringA(NULL, NULL, NULL, ini);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 4 && strcmp(argv[1], "read") == 0)
        return dump(argv[2], argv[3]);
    if (argc == 5 && strcmp(argv[1], "write") == 0)
        return writeHistory(argv[2], argv[3]) || dump(argv[2], argv[4]);
    fputs("usage: profile.exe read INI DUMP | write INI ENTRIES DUMP\n", stderr);
    return 2;
}
