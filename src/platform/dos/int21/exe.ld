/* The layout of orlix's DOS programs: an MZ executable of the small model.
   The code has a segment of its own (CS); data, bss and the stack share a
   second one (DS = ES = SS), which the start-up finds right after the code:
   CS plus the code's size in paragraphs. So the image needs no relocations,
   and code and data may each take up to 64 KB.

   Both segments start at offset 0 in their own address space, so the
   sections' addresses (VMA) overlap, and the file's order is given by their
   load addresses (LMA): the 32-byte header, the code, then the data image.
   The data image begins with one paragraph of zeros, so that no object has
   the address 0, which a null pointer holds.

   The stack takes the rest of the data segment, up to 0xFFF0, so whatever
   data and bss leave is stack, and grows or shrinks with them. Everything
   in the data segment must lie below 0xFFF0: the stack pointer is 16 bits
   wide and must never wrap. A program may instead set its own stack size
   with --defsym=__stack_request=N, and may name the least stack it needs
   with --defsym=__stack_least=N, which the link then checks; both must be
   given before this script on the command line. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  /* The MZ header: every count from the layout below. DOS gives the
     program exactly the memory that bss and the stack need. */
  .header 0 : AT(0) {
    SHORT(0x5A4D)                       /* "MZ" */
    SHORT(__file_size % 512)            /* bytes in the last page */
    SHORT((__file_size + 511) / 512)    /* pages of 512 bytes */
    SHORT(0)                            /* relocations */
    SHORT(2)                            /* header paragraphs */
    SHORT(__extra_paragraphs)           /* least memory beyond the image */
    SHORT(__extra_paragraphs)           /* most memory beyond the image */
    SHORT(__code_paragraphs)            /* SS, relative to the image */
    SHORT(__stack_top)                  /* SP */
    SHORT(0)                            /* checksum */
    SHORT(_start)                       /* IP */
    SHORT(0)                            /* CS, relative to the image */
    SHORT(0x1C)                         /* relocation table */
    SHORT(0)                            /* overlay */
    LONG(0)
  }

  .text 0 : AT(0x20) {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  __text_end = .;
  __code_paragraphs = (__text_end + 15) / 16;
  __data_image = 0x20 + __code_paragraphs * 16;

  .rodata 0x10 : AT(__data_image + 0x10) {
    *(.rodata .rodata.*)
    /* Static objects are initialised at compile time: the start-up runs
       no constructors, so the link fails if any object needs one. */
    __init_start = .;
    KEEP(*(.init_array .init_array.* .ctors .ctors.*))
    __init_end = .;
    ASSERT(__init_end == __init_start, "a static object needs a constructor");
  }
  .data : AT(__data_image + ADDR(.data)) {
    *(.data .data.*)
  }
  __data_end = .;
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  /* The stack has no section: nothing is loaded there, and its size is
     the segment's rest, which only addresses outside a section express. */
  __stack_bottom = ALIGN(16);
  __stack_top = DEFINED(__stack_request) ? __stack_bottom + __stack_request : 0xFFF0;
  __file_size = __data_image + __data_end;
  __extra_paragraphs = (__stack_top - __data_end + 15) / 16;

  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gcc_except_table*)
    *(.fini_array*) *(.dtors*) *(.debug*) *(.group)
  }
}

ASSERT(__text_end <= 0x10000, "the code does not fit in its 64 KB segment")
ASSERT(__stack_bottom <= __stack_top && __stack_top <= 0xFFF0,
       "data, bss and the stack do not fit in their 64 KB segment")
ASSERT(__stack_top - __stack_bottom >= (DEFINED(__stack_least) ? __stack_least : 0),
       "data and bss leave less stack than the program needs")
