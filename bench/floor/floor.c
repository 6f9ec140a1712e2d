/* The floor for an export: the least a program can do to turn a chart's
 * data file into a PNG. It reads the file's fields (mode, points, first and
 * last year, heading, values), scales the values to a frame of 16 colours
 * (640 x 480 for mode 12, 640 x 350 otherwise), draws a frame, a zero line and one line per year, and writes
 * the frame as a 4-bit palette PNG over zlib (run-length strategy, level 1,
 * unfiltered rows), the same encoding molven uses. No labels, no font, no
 * error screens: what is left is reading, drawing and encoding.
 *
 *   floor DATAFILE OUT.png
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

/* A packed row holds two pixels to the byte, 640 / 2 = 320 bytes. A value of kMissing stays out of
   the scale and breaks its year's line. */
enum { kWidth = 640, kMostRows = 480, kRowBytes = kWidth / 2, kMissing = -999 };

/* One byte per pixel, holding a colour number from 0 to 15. Being static it starts as all zeros,
   so the background needs no clearing. */
static uint8_t frame[kMostRows][kWidth];
static int frameHeight = 350;

static const uint8_t kPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

/* Returns a heap buffer that the caller frees, or NULL. One byte beyond the capacity is kept for
   the closing zero, which strtol needs because it takes no end pointer. */
static char *readAll(const char *path, size_t *size) {
    FILE *file = fopen(path, "rb");
    if (!file) return NULL;
    size_t capacity = 1 << 16, used = 0;
    char *text = malloc(capacity + 1);
    size_t got;
    while (text && (got = fread(text + used, 1, capacity - used, file)) > 0) {
        used += got;
        /* Growing as soon as the buffer is full keeps the next fread from being asked for 0 bytes,
           which would look like the end of the file. */
        if (used == capacity) text = realloc(text, (capacity *= 2) + 1);
    }
    fclose(file);
    if (text) text[used] = 0;
    *size = used;
    return text;
}

/* The next field: a quoted heading is skipped, a number is returned. */
static int nextNumber(const char **at, const char *end, long *value) {
    const char *p = *at;
    for (;;) {
        while (p < end && (*p == ',' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
        if (p >= end) return 0;
        if (*p != '"') break;
        const char *close = memchr(p + 1, '"', (size_t)(end - p - 1));
        /* A heading without its closing quote swallows the rest of the text, and the next pass
           then returns 0. */
        p = close ? close + 1 : end;
    }
    char *stop;
    *value = strtol(p, &stop, 10);
    /* Without digits strtol leaves stop at p. The caller's position stays put, so every later call
       fails at the same place too. */
    if (stop == p) return 0;
    *at = stop;
    return 1;
}

static void plot(int x, int y, uint8_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < frameHeight) frame[y][x] = colour;
}

/* Bresenham's method for any direction, both ends included. From (0,0) to (3,1), err starts at 3 -
   1 = 2 and the pixels are (0,0), (1,0), (2,1) and (3,1). */
static void line(int x0, int y0, int x1, int y1, uint8_t colour) {
    int dx = abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -abs(y1 - y0), sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        /* Taken before either update, so that both tests judge the same error and a diagonal step
           can move x and y together. */
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

/* PNG stores its numbers with the highest byte first, whatever the machine's own order. */
static void put32(uint8_t *at, uint32_t value) {
    at[0] = (uint8_t)(value >> 24), at[1] = (uint8_t)(value >> 16), at[2] = (uint8_t)(value >> 8), at[3] = (uint8_t)value;
}

static void writeChunk(FILE *out, const char *type, const uint8_t *data, uint32_t length) {
    uint8_t head[8];
    put32(head, length);
    memcpy(head + 4, type, 4);
    /* The checksum covers the type and the data but not the length. An empty chunk skips the
       second call, since crc32 with a null buffer returns its starting value and would lose the
       type's sum. */
    uint32_t crc = (uint32_t)crc32(0, head + 4, 4);
    if (length) crc = (uint32_t)crc32(crc, data, length);
    uint8_t tail[4];
    put32(tail, crc);
    fwrite(head, 1, 8, out);
    if (length) fwrite(data, 1, length, out);
    fwrite(tail, 1, 4, out);
}

static int writePng(const char *path) {
    static uint8_t packed[kMostRows * (kRowBytes + 1)];
    const size_t packedSize = (size_t)frameHeight * (kRowBytes + 1);
    for (int y = 0; y < frameHeight; ++y) {
        uint8_t *row = packed + (size_t)y * (kRowBytes + 1);
        /* Each row begins with its filter byte, 0 for unfiltered, making 321 bytes. The left pixel
           takes the high half of a byte: colours 7 and 8 give 0x78. */
        row[0] = 0;
        for (int x = 0; x < kWidth; x += 2) row[1 + x / 2] = (uint8_t)(frame[y][x] << 4 | frame[y][x + 1]);
    }
    uLong bound = compressBound(packedSize);
    uint8_t *deflated = malloc(bound);
    z_stream stream = {0};
    if (!deflated || deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return 0;
    stream.next_in = packed, stream.avail_in = (uInt)packedSize;
    stream.next_out = deflated, stream.avail_out = (uInt)bound;
    /* The whole picture goes through in one call, so anything but Z_STREAM_END counts as failure. */
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) return 0;
    deflateEnd(&stream);

    FILE *out = fopen(path, "wb");
    if (!out) return 0;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    fwrite(signature, 1, 8, out);
    uint8_t header[13] = {0};
    put32(header, kWidth);
    put32(header + 4, frameHeight);
    /* Bit depth 4 and colour type 3, a palette picture; the bytes left at 0 select deflate, the
       standard filters and no interlacing. */
    header[8] = 4, header[9] = 3;
    writeChunk(out, "IHDR", header, 13);
    writeChunk(out, "PLTE", &kPalette[0][0], sizeof kPalette);
    writeChunk(out, "IDAT", deflated, (uint32_t)stream.total_out);
    writeChunk(out, "IEND", NULL, 0);
    free(deflated);
    /* Closing flushes what is still buffered, so a failure there is reported as well. */
    return fclose(out) == 0;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: floor DATAFILE OUT.png\n");
        return 2;
    }
    size_t size;
    char *text = readAll(argv[1], &size);
    if (!text) return 1;
    const char *at = text, *end = text + size;
    long mode, points, first, last;
    /* At least two points are required because the horizontal scaling divides by points - 1. */
    if (!nextNumber(&at, end, &mode) || !nextNumber(&at, end, &points) || !nextNumber(&at, end, &first) ||
        !nextNumber(&at, end, &last) || points < 2 || last < first)
        return 1;
    if (mode == 12) frameHeight = 480;
    const long years = last - first + 1, count = points * years;
    long *values = malloc(sizeof(long) * (size_t)count);
    /* Starting from 0 and 1 keeps zero inside the scale, so its line falls within the frame, and
       keeps high - low at 1 or more for the divisions below. */
    long low = 0, high = 1;
    for (long i = 0; i < count; ++i) {
        /* A file that ends early leaves its remaining values missing instead of failing. */
        if (!nextNumber(&at, end, &values[i])) values[i] = kMissing;
        if (values[i] == kMissing) continue;
        if (values[i] < low) low = values[i];
        if (values[i] > high) high = values[i];
    }
    const int left = 40, right = kWidth - 8, top = 20, bottom = frameHeight - 30;
    line(left, top, right, top, 7), line(right, top, right, bottom, 7);
    line(right, bottom, left, bottom, 7), line(left, bottom, left, top, 7);
    /* Rows count downwards, hence the subtraction from bottom. With low -500, high 4999 and 480
       rows, 500 * 430 / 5499 gives 39, so zero lies on row 411. */
    const int zero = bottom - (int)((0 - low) * (bottom - top) / (high - low));
    line(left, zero, right, zero, 8);
    for (long year = 0; year < years; ++year) {
        /* Colours run from 1 to 15, passing over the background's 0; a sixteenth year would start
           again at 1. */
        const uint8_t colour = (uint8_t)(1 + year % 15);
        int lastX = -1, lastY = -1;
        for (long point = 0; point < points; ++point) {
            const long value = values[year * points + point];
            if (value == kMissing) {
                /* Lifts the pen, so the next value starts a new stretch. Real x positions begin at
                   40, which leaves -1 free as the mark; a value between two missing ones draws
                   nothing. */
                lastX = -1;
                continue;
            }
            const int x = left + (int)(point * (right - left) / (points - 1));
            const int y = bottom - (int)((value - low) * (bottom - top) / (high - low));
            if (lastX >= 0) line(lastX, lastY, x, y, colour);
            lastX = x, lastY = y;
        }
    }
    free(values);
    free(text);
    return writePng(argv[2]) ? 0 : 1;
}
