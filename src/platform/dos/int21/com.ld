/* The layout of a DOS .COM program: one 64 KB segment that DOS loads at
   offset 0x100, right after the program segment prefix, with CS, DS, ES and
   SS all naming that segment. Code, read-only data and data are the file's
   image; bss and the stack follow it in the same segment and take no room in
   the file. The start-up clears bss and moves the stack pointer to
   __stack_top.

   A program may set its own stack size with --defsym=__stack_request=N,
   given before this script on the command line; the listing's 34464 bytes
   are the default. The segment must hold everything below 0xFFF0: the stack
   pointer is 16 bits wide and must never wrap. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

__psp = 0;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  __text_end = .;
  .rodata : {
    *(.rodata .rodata.*)
    /* Static constructors would never run: there must be none. */
    __init_start = .;
    KEEP(*(.init_array .init_array.* .ctors .ctors.*))
    __init_end = .;
  }
  .data : {
    *(.data .data.*)
  }
  __data_end = .;
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  .stack (NOLOAD) : ALIGN(16) {
    __stack_bottom = .;
    . += (DEFINED(__stack_request) ? __stack_request : 34464);
    __stack_top = .;
  }
  __paragraphs_needed = (__stack_top + 15) / 16;

  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gcc_except_table*)
    *(.fini_array*) *(.dtors*) *(.debug*) *(.group)
  }
}

ASSERT(__init_end == __init_start, "static constructors are not run in a .COM program")
ASSERT(__stack_top <= 0xFFF0, "code, data, bss and the stack do not fit in the 64 KB segment")
